// A public header of the top layer, which no layer below may include.
#pragma once
