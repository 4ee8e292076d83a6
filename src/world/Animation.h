#pragma once

// The game screen's list of short-lived pictures on the map: effects, missiles and use
// animations. Its records and drawing come with the map animations.
class Animation {};
