/*
 * The virtual destructor lets a base pointer free the whole derived object.
 */
#include "support/ref_object.h"

void Release(TRefObject* obj) {
    delete obj;
}
