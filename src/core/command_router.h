#pragma once
// Command ids to their handlers, and to the update handlers that decide
// whether an element is enabled and shown checked. A command without a
// handler shows disabled; every id has at most one handler.

#include <QString>
#include <functional>
#include <unordered_map>

namespace lumo {

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandRouter {
public:
    using Handler = std::function<void()>;
    using Updater = std::function<CommandState()>;

    // Throws std::logic_error when the id already has a handler.
    void add(int id, Handler handler, Updater updater = {});
    bool has(int id) const { return handlers_.count(id) != 0; }
    // Runs the command; returns false when nothing handles it.
    bool execute(int id) const;
    CommandState state(int id) const;

private:
    std::unordered_map<int, Handler> handlers_;
    std::unordered_map<int, Updater> updaters_;
};

} // namespace lumo
