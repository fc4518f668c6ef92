// Reaches upward from a subfolder: the layer check must name this line.
#include "field/Pellix.h"
// Its own layer and one below, in quotes and in brackets: allowed.
#include <gtest/gtest.h>
#include <platform/runtime/Errors.h>

#include "platform/edit/AngleReachesUp.h"
