#include "command_router.h"

#include <stdexcept>
#include <string>

namespace lumo {

void CommandRouter::add(int id, Handler handler, Updater updater)
{
    // Two owners of one id would leave one of them dead without a word.
    if (handlers_.count(id) != 0)
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
    handlers_[id] = std::move(handler);
    if (updater)
        updaters_[id] = std::move(updater);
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
