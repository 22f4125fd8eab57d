#include "table/RummyScene.h"

namespace table {

// The results' and panels' objects (owned by the panels' author).
void BuildTablePanelObjects(SceneManager&) {}

}  // namespace table
