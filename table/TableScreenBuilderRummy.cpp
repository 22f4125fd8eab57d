#include "table/RummyScene.h"

namespace table {

// The table screen's objects (owned by the table screen's author).
void BuildTableScreenObjects(SceneManager&) {}

}  // namespace table
