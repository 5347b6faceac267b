#pragma once

// Which wrapper scripts get for each class of a form's objects, and the script library of the editor.
void RegisterScriptWrappers();
