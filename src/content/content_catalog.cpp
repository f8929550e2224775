#include "content/content_catalog.h"

namespace clinova {

} // namespace clinova
