/*
 * Builds a bash script as one string by pasting the names from the option, command, scene and
 * prefs tables into a fixed completion function. The generated function looks first at the word
 * before the cursor, then at whether the current word starts with a dash, and last counts the
 * plain words to see which argument of a command is being typed. Names go between single quotes as
 * they are, so they must hold no quote or space.
 */
#include "app/completion.h"

#include <vector>

#include "app/options.h"
#include "app/prefs_command.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

}  // namespace

std::string BashCompletion() {
    SceneManager scenes;
    RegisterScenes(scenes);
    std::vector<std::string> keys, withValue, pathValue;
    for (const keys::KeyInfo& k : keys::KnownKeys()) keys.push_back(k.name);
    for (const auto& [name, argument] : OptionValues()) {
        withValue.push_back(name);
        // The placeholder text in the option table decides which options complete file names;
        // renaming it there ends the completion here.
        if (argument == "PATH" || argument == "FILE") pathValue.push_back(name);
    }
    std::string s;
    s += "# bash completion for poopisland (made by `poopisland completion`)\n";
    s += "_poopisland() {\n";
    s += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
    s += "    local options='" + Joined(OptionNames()) + "'\n";
    // The spaces at both ends let the script test for a whole word: " --see " is not found inside
    // " --seed ".
    s += "    local with_value=' " + Joined(withValue) + " '\n";
    s += "    case $prev in\n";
    s += "        --scene) COMPREPLY=($(compgen -W '" + Joined(scenes.Names()) + "' -- \"$cur\")); return ;;\n";
    s += "        --platform) COMPREPLY=($(compgen -W 'android desktop' -- \"$cur\")); return ;;\n";
    for (const std::string& name : pathValue)
        s += "        " + name + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    s += "    esac\n";
    // An option's value that has no case above gets no suggestions, instead of a misleading list
    // of commands.
    s += "    if [[ $with_value == *\" $prev \"* ]]; then return; fi\n";
    s += "    if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W \"$options\" -- \"$cur\")); return; fi\n";
    s += "    # The words before the cursor that are neither options nor option values.\n";
    s += "    local i words=() skip=0\n";
    s += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    s += "        local w=${COMP_WORDS[i]}\n";
    s += "        if ((skip)); then skip=0; continue; fi\n";
    // The value after an option must not count as a plain word. In "--store x prefs" the x is
    // skipped, leaving one word, prefs, so its verbs are offered; "--store=x" carries its value
    // along and skips nothing.
    s += "        if [[ $w == --* ]]; then [[ $w != *=* && $with_value == *\" $w \"* ]] && skip=1; continue; fi\n";
    s += "        words+=(\"$w\")\n";
    s += "    done\n";
    s += "    local list=''\n";
    s += "    case \"${words[0]}\" in\n";
    // With no plain word typed yet, words[0] expands to nothing and the commands are offered.
    s += "        '') list='" + Joined(VerbNames()) + "' ;;\n";
    s += "        prefs)\n";
    s += "            case ${#words[@]} in\n";
    s += "                1) list='" + Joined(PrefsVerbNames()) + "' ;;\n";
    s += "                2) [[ ${words[1]} == get || ${words[1]} == set || ${words[1]} == delete ]] && list='" +
         Joined(keys) + "' ;;\n";
    s += "                3) [[ ${words[1]} == set ]] && list='int float string' ;;\n";
    s += "            esac ;;\n";
    s += "        online)\n";
    s += "            case ${#words[@]} in\n";
    s += "                1) list='submit top' ;;\n";
    s += "                2) [[ ${words[1]} == submit ]] && COMPREPLY=($(compgen -f -- \"$cur\")) && return ;;\n";
    s += "            esac ;;\n";
    s += "        help) ((${#words[@]} == 1)) && list='scripts prefs' ;;\n";
    s += "        icons) ((${#words[@]} == 1)) && COMPREPLY=($(compgen -d -- \"$cur\")) && return ;;\n";
    s += "    esac\n";
    s += "    COMPREPLY=($(compgen -W \"$list\" -- \"$cur\"))\n";
    s += "}\n";
    s += "complete -F _poopisland poopisland\n";
    return s;
}

}  // namespace pi
