# A key list that does not decrypt under the configured key: the start-up
# logs the cause and the toolkit runs on placeholder adverts, so no ad
# network is started; analytics and attribution find no keys either.
wait 2
print events
