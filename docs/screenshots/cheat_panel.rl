# The picture of the cheat panel in the README: a save past the tutorial,
# the game run with --cheats (screens.sh passes it), the panel opened over
# the garage.
wait 1.5
tap OpenCheatMenuButton
wait 0.5
screenshot docs/screenshots/cheat_panel.png
