#include "widgets/PaintBox.h"
