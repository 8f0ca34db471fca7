# Reads a mail as received: prints its headers, text and attachments as JSON
# and saves each attachment beside the mail under its own name.
import email
import email.policy
import json
import os
import sys

path = sys.argv[1]
with open(path, 'rb') as received:
    mail = email.message_from_binary_file(received, policy=email.policy.default)
attachments = []
for part in mail.iter_attachments():
    name = part.get_filename()
    with open(os.path.join(os.path.dirname(path), name), 'wb') as saved:
        saved.write(part.get_payload(decode=True))
    attachments.append({'name': name, 'type': part.get_content_type()})
body = mail.get_body(preferencelist=('plain',))
print(json.dumps({'subject': str(mail['Subject']), 'to': str(mail['To']), 'from': str(mail['From']),
                  'text': body.get_content() if body else '', 'attachments': attachments}))
