#pragma once
int second_value();
