# Without --cheats no part of the panel exists, and the cheat commands say so.
frames 2
cheat "Add money"
