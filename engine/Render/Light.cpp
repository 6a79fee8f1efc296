/*
 * Registers Light as a component named "Light" and pairs the values of its two enums with text
 * names.
 */
#include "engine/Render/Light.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"

// Each enum value is paired with its name explicitly, so a value added in the header needs a pair
// here too.
BOLTMERE_REGISTER_COMPONENT(engine::Light, "Light")
BOLTMERE_REGISTER_ENUM(engine::LightType, {{"Spot", engine::LightType::Spot},
                                           {"Directional", engine::LightType::Directional},
                                           {"Point", engine::LightType::Point},
                                           {"Area", engine::LightType::Area}})
BOLTMERE_REGISTER_ENUM(engine::LightShadows, {{"None", engine::LightShadows::None},
                                              {"Hard", engine::LightShadows::Hard},
                                              {"Soft", engine::LightShadows::Soft}})
