// Reaches upward from a subfolder: the layer check must name this line.
#include "field/Pellix.h"
// Its own layer and one below, in quotes and in brackets, and a public
// header of one below by its prefix: allowed.
#include <gtest/gtest.h>
#include <platform/runtime/Errors.h>

#include "platform/edit/AngleReachesUp.h"
#include <pellix/Clock.h>
