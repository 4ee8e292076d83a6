/*
 * Fills the table of OpenGL calls by asking SDL for each one by name. Load runs every lookup
 * through Find, which stores the pointer and notes the first name that was not found; Load
 * succeeds only when no name was noted. A context must be current beforehand, since on some
 * platforms the pointers belong to it.
 */
#include "engine/OpenGLFunctions.h"

#include <SDL.h>

namespace {

template <class Function> bool Find(Function& function, const char* name, const char*& missing) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    // Kept from the first failure on, so later ones do not overwrite the name.
    if (!function && !missing)
        missing = name;
    return function != nullptr;
}

} // namespace

// The lookups go on after a failure, so the table may be partly filled when this returns false.
// The name handed back is a string literal and needs no freeing.
bool OpenGLFunctions::Load(const char*& missing) {
    missing = nullptr;
    Find(Viewport, "glViewport", missing);
    Find(MatrixMode, "glMatrixMode", missing);
    Find(LoadIdentity, "glLoadIdentity", missing);
    Find(Ortho, "glOrtho", missing);
    Find(PushMatrix, "glPushMatrix", missing);
    Find(PopMatrix, "glPopMatrix", missing);
    Find(Translatef, "glTranslatef", missing);
    Find(Rotatef, "glRotatef", missing);
    Find(ClearColor, "glClearColor", missing);
    Find(ClearDepth, "glClearDepth", missing);
    Find(Clear, "glClear", missing);
    Find(Enable, "glEnable", missing);
    Find(Disable, "glDisable", missing);
    Find(Hint, "glHint", missing);
    Find(BlendFunc, "glBlendFunc", missing);
    Find(BlendFuncSeparate, "glBlendFuncSeparate", missing);
    Find(GenTextures, "glGenTextures", missing);
    Find(DeleteTextures, "glDeleteTextures", missing);
    Find(BindTexture, "glBindTexture", missing);
    Find(TexParameteri, "glTexParameteri", missing);
    Find(TexImage2D, "glTexImage2D", missing);
    Find(TexSubImage2D, "glTexSubImage2D", missing);
    Find(PixelStorei, "glPixelStorei", missing);
    Find(ReadPixels, "glReadPixels", missing);
    Find(Color4ub, "glColor4ub", missing);
    Find(Begin, "glBegin", missing);
    Find(End, "glEnd", missing);
    Find(Vertex2f, "glVertex2f", missing);
    Find(TexCoord2f, "glTexCoord2f", missing);
    Find(ClipPlane, "glClipPlane", missing);
    Find(Finish, "glFinish", missing);
    Find(GenFramebuffers, "glGenFramebuffers", missing);
    Find(DeleteFramebuffers, "glDeleteFramebuffers", missing);
    Find(BindFramebuffer, "glBindFramebuffer", missing);
    Find(FramebufferTexture2D, "glFramebufferTexture2D", missing);
    Find(CheckFramebufferStatus, "glCheckFramebufferStatus", missing);
    return missing == nullptr;
}
