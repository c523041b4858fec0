# A drop-down takes one of its options (by text or index), nothing else.
frames 2
tap OpenCheatMenuButton
cheat LEVEL 9
