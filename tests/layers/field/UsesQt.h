// Qt outside the port: the layer check must name this line.
#include <QString>
