#include "game/scrolllist/circle/BaseMaker.h"

#include "engine/Reflect/TypeRegistry.h"
#include "game/scrolllist/circle/BaseDirectMaker.h"

// Makers are created by their full dotted names; the bases are registered so that a maker's
// chain of bases reaches BaseMaker.
BOLTMERE_REGISTER_CLASS(UIPlugs::ScrollCircleMaker::BaseMaker, "UIPlugs.ScrollCircleMaker.BaseMaker")
BOLTMERE_REGISTER_CLASS_BASE(UIPlugs::ScrollCircleMaker::BaseDirectMaker<int>,
                             "UIPlugs.ScrollCircleMaker.BaseDirectMaker<int>",
                             UIPlugs::ScrollCircleMaker::BaseMaker)
