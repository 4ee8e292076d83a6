#pragma once
#include "world/Position.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class GameScreen;
class Main;

// The world of the full game frame benchmarks: the 27 by 15 view, 3 floors, CreatureCount
// creatures with composed outfits around the player, map animations, the ambient light with
// static and creature lights and a light area, past the fade-in.
namespace GameFrameWorld {

inline constexpr Position Player{500, 500, 7};
inline constexpr int CreatureCount = 100;
// Frames drawn before the calls are written down, so that every outfit, sprite and text is made.
inline constexpr int WarmUpFrames = 10;
// Shuffled together (see RunBenchmarks); the best repetition of each side counts.
inline constexpr int Repetitions = 10;

// The world with its creatures: the own one (id 1) and creatures - 1 others.
void Build(GameScreen& screen, uint32_t creatures = CreatureCount);
// Starts the client and enters the game with an empty map; null (with the reason on standard
// error) when the client did not start or enter.
GameScreen* EnterGame(Main& app);
// EnterGame, then builds the world.
GameScreen* EnterWorld(Main& app);
// Draws the WarmUpFrames.
void WarmUp(Main& app);
// Hands the client one frame of server messages, as its connection does.
void Deliver(Main& client, const std::vector<uint8_t>& frame);
// Names the SDL renderer the client draws with, on standard error.
void ReportRenderer(Main& client);
// Connects the client to one end of a socket pair and returns the server's end (-1 when there is
// none): the protocol reads only what is handed to it.
int ConnectToServerEnd(Main& client);

// One frame as the client's main loop makes it, from the game screen's update to the present.
void MeasureGameFrame(benchmark::State& state, Main& client);
// The SDL calls of one such frame written down, then made again straight on SDL. Fails the run
// when the replay makes a different number of calls or draws other pixels, or when the frame drew
// fewer pictures than leastPictures (by default the world's creatures).
void MeasureReplayedFrame(benchmark::State& state, Main& client, size_t leastPictures = CreatureCount);

} // namespace GameFrameWorld
