#include "model/first.h"

#include "model/second.h"

int first_value() { return second_value() + 1; }
