#pragma once
// Fixture of the include-circle check: first and second use each other.
int first_value();
