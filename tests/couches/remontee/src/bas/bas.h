#pragma once
// The fault the check must catch: a lower layer reaching up.
#include "haut/haut.h"
int Bas();
