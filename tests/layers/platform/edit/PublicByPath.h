// A public header by its folder's path rather than its prefix: the layer check must name this line.
#include "platform/runtime/pellix/Clock.h"
