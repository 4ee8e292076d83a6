#include "world/ItemTypes.h"

ItemTypes* ItemTypes::GetInstance() {
    static ItemTypes* registry = new ItemTypes();
    return registry;
}
