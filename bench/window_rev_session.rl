# The measured session: the garage in the window, revving over and over
# (each rev runs until the stamina is spent, then a short rest).
frames 60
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
