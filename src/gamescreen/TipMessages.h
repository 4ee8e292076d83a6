#pragma once

// The tip boxes shown over map squares (monster hints, server tips). Its boxes come with the
// tips; until then it shows none.
class TipMessages {};
