/*
 * Numbers uploads and gives back a texture's GPU handles. Release tells the beforeRelease listener
 * first, while the handles still work, then goes through the OpenGL, Direct3D and SDL handles that
 * are set. Each handle is cleared after its turn, so a second Release finds none to free.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_opengl.h>

void (*Texture::releaseDirect3DTexture)(IDirect3DTexture9* texture) = nullptr;

std::function<void(Texture*)> Texture::beforeRelease;

// Counts up from 1, so the 0 of a fresh Texture equals no number given out.
uint64_t Texture::NextRevision() {
    static uint64_t last = 0;
    return ++last;
}

void Texture::Release() {
    if (beforeRelease)
        beforeRelease(this);
    if (glFramebuffer != 0) {
        using DeleteFramebuffers = void(APIENTRY*)(GLsizei, const GLuint*);
        auto deleteFramebuffers =
            reinterpret_cast<DeleteFramebuffers>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        // Must run before the name is zeroed, as the call reads it through the pointer.
        if (deleteFramebuffers)
            deleteFramebuffers(1, &glFramebuffer);
        glFramebuffer = 0;
    }
    if (glName != 0) {
        // Looked up through SDL so that the client does not link OpenGL itself; a name exists only
        // while the OpenGL engine's context does.
        using DeleteTextures = void(APIENTRY*)(GLsizei, const GLuint*);
        auto deleteTextures = reinterpret_cast<DeleteTextures>(SDL_GL_GetProcAddress("glDeleteTextures"));
        if (deleteTextures)
            deleteTextures(1, &glName);
        glName = 0;
    }
    if (d3dTexture) {
        if (releaseDirect3DTexture)
            releaseDirect3DTexture(d3dTexture);
        d3dTexture = nullptr;
    }
    if (sdlTexture) {
        SDL_DestroyTexture(sdlTexture);
        sdlTexture = nullptr;
    }
}
