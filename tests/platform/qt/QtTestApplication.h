// The one application the port's tests run in, made by their main.
#pragma once

#include "platform/qt/QtApplication.h"

pellix::QtApplication& TestApplication();
