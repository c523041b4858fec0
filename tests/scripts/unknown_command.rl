# The whole script is checked before it runs: an unknown command on line 6
# stops it with status 2 before the print on line 4 prints anything.
frames 1
print store MONEY
wait 0.5
jump 3
