#include "VLResource.h"

#include "VLCalendar.h"

VLResource::~VLResource() = default;
