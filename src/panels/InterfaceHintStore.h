#pragma once

// The interface hint shown to beginners and the loot count behind the loot hint. Its hints come
// with the hint overlay.
class InterfaceHintStore {};
