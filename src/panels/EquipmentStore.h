#pragma once

// The items in the player's equipment slots. Its slots come with the inventory window.
class EquipmentStore {};
