#pragma once
#include "game/battlefield/FieldManager.h"
