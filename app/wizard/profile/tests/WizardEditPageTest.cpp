#include "EditPageTestSupport.h"
