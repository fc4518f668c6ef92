// A public header of the lowest layer, which every layer may include.
#pragma once
