/*
 * Declares the upper layer's function with no include; in this tree it is the lower layer that
 * reaches up to it.
 */
#pragma once
int Haut();
