#include "world/AmbientLight.h"

AmbientLight* AmbientLight::GetInstance() {
    static AmbientLight* instance = new AmbientLight();
    return instance;
}
