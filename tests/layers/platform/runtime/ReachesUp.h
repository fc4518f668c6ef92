// Reaches upward: the layer check must name this line.
#include "platform/controls/Form.h"
