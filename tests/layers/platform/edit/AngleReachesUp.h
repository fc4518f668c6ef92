// Reaches upward in angle brackets: the layer check must name this line.
#include <platform/controls/CustomEdit.h>
