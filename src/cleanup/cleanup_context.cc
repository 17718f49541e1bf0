#include "cleanup/cleanup_context.h"
