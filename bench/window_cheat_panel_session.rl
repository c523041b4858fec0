# The rev session with the cheat panel open over the garage: run with
# OPTIONS=--cheats (the panel exists only then). Holds land on the
# garage below the panel, so the bike revs under it.
frames 30
tap OpenCheatMenuButton
hold 2
frames 20
hold 2
frames 20
hold 2
frames 20
hold 2
frames 20
hold 2
frames 20
