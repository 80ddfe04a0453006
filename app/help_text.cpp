/*
 * Assembles help from the tables of the modules that own each part. HelpText picks one topic or
 * joins the general parts, and SceneList and ScriptsHelp supply pieces of the joined text.
 */
#include "app/help_text.h"

#include "app/options.h"
#include "app/prefs_command.h"
#include "app/script_commands.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_input.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

std::string ScriptsHelp() {
    std::string keys;
    for (const std::string& k : NamedKeys()) keys += (keys.empty() ? "" : ", ") + k;
    return "Script commands (one a line; a word starting with # begins a comment):\n" + ScriptCommandsHelp() +
           "\nKey names:\n  " + keys +
           ", the letters a to z, the digits 0 to 9,\n  and other keys by their SDL name in lower case (f1, tab)\n";
}

}  // namespace

std::string SceneList() {
    SceneManager scenes;
    RegisterScenes(scenes);
    std::string list;
    for (const std::string& name : scenes.Names()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// A topic other than the two named ones falls through to the general text, so a mistyped topic
// still gets an answer. That text leaves out PrefsUsage, which has to be asked for by topic.
std::string HelpText(const std::string& topic) {
    if (topic == "scripts") return ScriptsHelp();
    if (topic == "prefs") return PrefsUsage();
    return OptionsHelp() + "\nScenes (--scene NAME):\n  " + SceneList() + "\n\n" + ScriptsHelp() +
           "\nThe game writes its diagnostics to poopisland.log beside the record; --verbose shows\n"
           "them on the console too.\n";
}

}  // namespace pi
