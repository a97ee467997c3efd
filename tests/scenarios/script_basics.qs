# The script runner against the real game: a fresh installation, saved keys, session
# values, scene loads and a restart.
expect-absent ScriptProbeKey
expect-flag winlose 0
expect-flag EndingBool false
expect-quit false

set-int ScriptProbeKey 41
set-float ScriptProbeFloat 2.5e-1
set-string ScriptProbeText "a \"quoted\" name\twith a tab"
expect-int ScriptProbeKey 41
expect-float ScriptProbeFloat 0.25
expect-string ScriptProbeText "a \"quoted\" name\twith a tab"

load Menu
expect-scene Menu
frame 2
load Race
frame
expect-scene Race
wait 0.5

set-flag winlose 1
set-flag EndingBool true
expect-flag winlose 1
expect-flag EndingBool true

restart
expect-flag winlose 0
expect-flag EndingBool false
expect-int ScriptProbeKey 41

delete-key ScriptProbeKey
expect-absent ScriptProbeKey
expect-string ScriptProbeText "a \"quoted\" name\twith a tab"
delete-all-keys
expect-absent ScriptProbeText
