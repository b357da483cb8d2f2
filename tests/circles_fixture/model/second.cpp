#include "model/second.h"

#include "model/first.h"

int second_value() { return 1; }
int second_twice() { return 2 * first_value(); }
