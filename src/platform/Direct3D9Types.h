#pragma once
// The values and records of our Direct3D 9 stand-in (see IDirect3DDevice9.h): only what the
// Direct3D 9 engine uses. Result codes keep their Direct3D numbers, since the engine shows
// them to the player in its error messages.
#include <cstdint>

using HRESULT = int32_t;
using D3DCOLOR = uint32_t; // 0xAARRGGBB

inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086CU);
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868U);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869U);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086AU);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000EU);

inline bool FAILED(HRESULT result) { return result < 0; }

inline constexpr unsigned D3D_SDK_VERSION = 32;
inline constexpr unsigned D3DADAPTER_DEFAULT = 0;

enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1 };

// Pixels are 32-bit words 0xAARRGGBB; with X8R8G8B8 the alpha byte is not kept (reads 0xff).
enum D3DFORMAT { D3DFMT_UNKNOWN = 0, D3DFMT_A8R8G8B8 = 21, D3DFMT_X8R8G8B8 = 22 };

enum D3DPOOL { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };

inline constexpr unsigned D3DUSAGE_RENDERTARGET = 0x1;

enum D3DMULTISAMPLE_TYPE { D3DMULTISAMPLE_NONE = 0 };
enum D3DSWAPEFFECT { D3DSWAPEFFECT_DISCARD = 1 };
enum D3DBACKBUFFER_TYPE { D3DBACKBUFFER_TYPE_MONO = 0 };

inline constexpr unsigned D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr unsigned D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr unsigned D3DCREATE_PUREDEVICE = 0x10;
inline constexpr unsigned D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000U;

inline constexpr unsigned D3DCLEAR_TARGET = 0x1;

inline constexpr unsigned D3DLOCK_READONLY = 0x10;
inline constexpr unsigned D3DLOCK_NOSYSLOCK = 0x800;
inline constexpr unsigned D3DLOCK_NO_DIRTY_UPDATE = 0x8000;

// Pre-transformed vertices: x, y, z, rhw, a D3DCOLOR, u, v.
inline constexpr unsigned D3DFVF_XYZRHW = 0x004;
inline constexpr unsigned D3DFVF_DIFFUSE = 0x040;
inline constexpr unsigned D3DFVF_TEX1 = 0x100;

enum D3DPRIMITIVETYPE { D3DPT_TRIANGLELIST = 4, D3DPT_TRIANGLESTRIP = 5, D3DPT_TRIANGLEFAN = 6 };

enum D3DRENDERSTATETYPE {
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_LIGHTING = 137,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
};

enum D3DBLEND {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTCOLOR = 9,
};

enum D3DTEXTURESTAGESTATETYPE { D3DTSS_COLOROP = 1, D3DTSS_ALPHAOP = 4 };
enum D3DTEXTUREOP { D3DTOP_MODULATE = 4 };

enum D3DSAMPLERSTATETYPE {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
};
enum D3DTEXTUREFILTERTYPE { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum D3DTEXTUREADDRESS { D3DTADDRESS_CLAMP = 3 };

struct RECT {
    int32_t left, top, right, bottom;
};

struct POINT {
    int32_t x, y;
};

struct D3DLOCKED_RECT {
    int32_t Pitch; // bytes from one row to the next
    void* pBits;
};

struct D3DDISPLAYMODE {
    unsigned Width, Height, RefreshRate;
    D3DFORMAT Format;
};

struct D3DCAPS9 {
    unsigned VertexProcessingCaps;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    unsigned Width, Height;
};

struct SDL_Window;

struct D3DPRESENT_PARAMETERS {
    unsigned BackBufferWidth, BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    unsigned BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    unsigned MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    SDL_Window* hDeviceWindow; // null: the focus window given to CreateDevice
    bool Windowed;
    bool EnableAutoDepthStencil;
    unsigned Flags;
    unsigned FullScreen_RefreshRateInHz;
    unsigned PresentationInterval;
};
