/*
 * Declares the lower layer's function and includes nothing, so nothing in this layer reaches
 * another.
 */
#pragma once
int Bas();
