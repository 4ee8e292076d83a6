#pragma once

// Keeps memory freed at the top of the heap for the next frame rather than handing it back to
// the system at once. A software OpenGL driver (Mesa's llvmpipe, what a machine without a GPU
// draws with) builds each frame's scene in memory it takes and frees again; with the
// allocator's defaults the heap shrinks after every frame and the next frame faults each page
// back in, which under a crowd costs more than the drawing. Called once, before anything draws.
void KeepFreedHeapForFrames();
