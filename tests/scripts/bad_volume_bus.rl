# A bus the mixer does not have is a script error naming it and the buses.
volume radio 50
