#pragma once
#include <SDL_opengl.h>

// The OpenGL calls the OpenGL engine makes, looked up through SDL once a context is current, so
// that the client links no OpenGL library and starts on machines without one. The fixed-function
// calls are OpenGL 1.1; blending apart for colour and alpha and drawing into textures
// (framebuffer objects) come from later versions that every current driver offers.
struct OpenGLFunctions {
    decltype(&glViewport) Viewport = nullptr;
    decltype(&glMatrixMode) MatrixMode = nullptr;
    decltype(&glLoadIdentity) LoadIdentity = nullptr;
    decltype(&glOrtho) Ortho = nullptr;
    decltype(&glPushMatrix) PushMatrix = nullptr;
    decltype(&glPopMatrix) PopMatrix = nullptr;
    decltype(&glTranslatef) Translatef = nullptr;
    decltype(&glRotatef) Rotatef = nullptr;
    decltype(&glClearColor) ClearColor = nullptr;
    decltype(&glClearDepth) ClearDepth = nullptr;
    decltype(&glClear) Clear = nullptr;
    decltype(&glEnable) Enable = nullptr;
    decltype(&glDisable) Disable = nullptr;
    decltype(&glHint) Hint = nullptr;
    decltype(&glBlendFunc) BlendFunc = nullptr;
    PFNGLBLENDFUNCSEPARATEPROC BlendFuncSeparate = nullptr;
    decltype(&glGenTextures) GenTextures = nullptr;
    decltype(&glDeleteTextures) DeleteTextures = nullptr;
    decltype(&glBindTexture) BindTexture = nullptr;
    decltype(&glTexParameteri) TexParameteri = nullptr;
    decltype(&glTexImage2D) TexImage2D = nullptr;
    decltype(&glTexSubImage2D) TexSubImage2D = nullptr;
    decltype(&glPixelStorei) PixelStorei = nullptr;
    decltype(&glReadPixels) ReadPixels = nullptr;
    decltype(&glColor4ub) Color4ub = nullptr;
    decltype(&glBegin) Begin = nullptr;
    decltype(&glEnd) End = nullptr;
    decltype(&glVertex2f) Vertex2f = nullptr;
    decltype(&glTexCoord2f) TexCoord2f = nullptr;
    decltype(&glClipPlane) ClipPlane = nullptr;
    decltype(&glFinish) Finish = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;

    // Looks every call up in the current context; false names the first one missing in missing.
    bool Load(const char*& missing);
};
