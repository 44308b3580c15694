// Two-state (or more) looks of a widget that come with its prefab: the child "state_N" is shown for state N
// and the widget's other "state_" children are hidden.
#pragma once

namespace engine {
class Node;
}

namespace Corvinel {

// State 0 is the selected look, state 1 the unselected one, for tabs and list entries alike.
void SetStateLook(engine::Node* widget, int state);

}  // namespace Corvinel
