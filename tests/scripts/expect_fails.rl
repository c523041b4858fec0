# A failed expect ends the run with status 1 at that line; nothing after it runs.
frames 2
print store AUTOMATION_PROBE
expect store AUTOMATION_PROBE = 5   # never written by anyone
print store AUTOMATION_PROBE
