// The interface and library identifiers of object_model.idl, defined once.
#include <initguid.h>

#include "object_model.h"
