#include "model/clip_text.h"

char g_clip_text[CLIP_TEXT_SIZE];
