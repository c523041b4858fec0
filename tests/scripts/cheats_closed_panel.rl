# An entry is used as a finger would use it: not while the panel is closed.
frames 2
cheat "Add money"
