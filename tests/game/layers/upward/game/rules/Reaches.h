#pragma once

// A rule that reaches up into the root: the layer check must refuse it.
#include "game/app/DocumentClass.h"
