/*
 * Declares the upper layer's function and includes the lower layer's header, the downward
 * dependency a layer may have.
 */
#pragma once
#include "bas/bas.h"
int Haut();
