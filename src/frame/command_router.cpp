/*
 * Maps command ids to handlers, with optional updaters that compute a command's state on request.
 */
#include "command_router.h"

namespace lumo {

void CommandRouter::add(int id, Handler handler, Updater updater)
{
    handlers_[id] = std::move(handler);
    // Adding an id again without an updater must drop the old one, or state() would still consult
    // it.
    if (updater)
        updaters_[id] = std::move(updater);
    else
        updaters_.erase(id);
}

bool CommandRouter::execute(int id) const
{
    auto it = handlers_.find(id);
    if (it == handlers_.end() || !it->second)
        return false;
    it->second();
    return true;
}

CommandState CommandRouter::state(int id) const
{
    if (!has(id))
        return {false, false};
    auto it = updaters_.find(id);
    return it == updaters_.end() ? CommandState{} : it->second();
}

} // namespace lumo
